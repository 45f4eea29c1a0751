// SPDX-License-Identifier: GPL-3.0-or-later
// Combo boxes with item data: TMyComboBox, its item list and TDataComboBox.
#include "DataComboBox.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>

namespace
{
// Item data live in the combo box's user role as an int.
constexpr int DataRole = Qt::UserRole;

// Shared failure for the index checks. [[noreturn]] lets callers skip an else branch. The message
// carries the rejected index, so Strings(5) on a three-item box reports 5.
[[noreturn]] void ListIndexError(int index)
{
    throw EListError(QStringLiteral("Listenindex überschreitet das Maximum (%1)").arg(index));
}
} // namespace

EListError::EListError(const QString &message) : std::runtime_error(message.toStdString()) {}

EOutOfResources::EOutOfResources(const QString &message) : std::runtime_error(message.toStdString())
{
}

int TMyComboBoxStrings::Count() const
{
    return FCombo->count();
}

QString TMyComboBoxStrings::Strings(int index) const
{
    // Checks against Count so an index outside the list throws EListError instead of returning
    // Qt's empty text for an invalid row.
    if (index < 0 || index >= Count())
        ListIndexError(index);
    return FCombo->itemText(index);
}

int TMyComboBoxStrings::Objects(int index) const
{
    if (index < 0 || index >= Count())
        ListIndexError(index);
    // Data that does not convert to int, such as items added through plain QComboBox::addItem
    // without data, reads as 0 through toInt.
    return FCombo->itemData(index, DataRole).toInt();
}

void TMyComboBoxStrings::PutObject(int index, int data)
{
    if (index < 0 || index >= Count())
        ListIndexError(index);
    FCombo->setItemData(index, data, DataRole);
}

int TMyComboBoxStrings::Add(const QString &text, int data)
{
    // Appends at the current count, so on a box with 3 items it inserts at 3 and returns 3.
    // Insert's own check raises when the box is full.
    const int index = Count();
    Insert(index, text, data);
    return index;
}

void TMyComboBoxStrings::Insert(int index, const QString &text, int data)
{
    const int before = Count();
    // Qt would quietly append or prepend out-of-range indices; a refused
    // item is an error here, as is a full box.
    if (index < 0 || index > before || before >= FCombo->maxCount())
        throw EOutOfResources(QStringLiteral("Zeile kann nicht eingefügt werden"));
    FCombo->insertItem(index, text, data);
    // Confirms that Qt really added the row. Without this check a refused insert would pass
    // silently and Add would return an index that holds no new item.
    if (Count() != before + 1)
        throw EOutOfResources(QStringLiteral("Zeile kann nicht eingefügt werden"));
}

void TMyComboBoxStrings::Delete(int index)
{
    if (index < 0 || index >= Count())
        ListIndexError(index);
    FCombo->removeItem(index);
}

void TMyComboBoxStrings::Clear()
{
    FCombo->clear();
}

int TMyComboBoxStrings::IndexOf(const QString &text) const
{
    // The comparison ignores case and the first match wins. The result is -1 when nothing matches,
    // including on an empty box.
    for (int i = 0; i < Count(); ++i)
        if (FCombo->itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TMyComboBox::TMyComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    // Only activated, the user's choice, drives OnChange. setCurrentIndex from code does not emit
    // activated, so program changes stay silent here.
    connect(this, &QComboBox::activated, this, [this] { emit OnChange(); });
}

void TMyComboBox::SetStyle(TComboBoxStyle style)
{
    if (style == FStyle)
        return;
    FStyle = style;
    // Switching editability can disturb the selection. The index is saved and restored with
    // signals blocked, so a style change reaches no currentIndexChanged listener.
    const int index = currentIndex();
    const QSignalBlocker block(this);
    setEditable(style == csDropDown);
    setCurrentIndex(index);
}

int TMyComboBox::SelectedData() const
{
    const int index = currentIndex();
    // Covers -1, meaning no selection, which gives 0. An item whose data is 0 also gives 0, so
    // callers cannot tell the two apart.
    if (index < 0 || index >= count())
        return 0;
    return itemData(index, DataRole).toInt();
}

void TMyComboBox::SetDropDownWidth(int width)
{
    FDropDownWidth = width;
}

QString TMyComboBox::Text() const
{
    // A selected item's text wins over whatever the edit field holds.
    if (currentIndex() >= 0)
        return itemText(currentIndex());
    if (FStyle == csDropDownList || !lineEdit())
        return QString();
    return lineEdit()->text();
}

void TMyComboBox::SetText(const QString &text)
{
    const int index = findText(text, Qt::MatchExactly);
    // In list mode a text that is not found gives index -1, so setCurrentIndex clears the
    // selection.
    if (FStyle == csDropDownList || index >= 0) {
        setCurrentIndex(index);
        return;
    }
    setCurrentIndex(-1);
    if (lineEdit())
        lineEdit()->setText(text);
}

void TMyComboBox::showPopup()
{
    // The list is at least as wide as the box; DropDownWidth widens it.
    view()->setMinimumWidth(std::max(FDropDownWidth, 0));
    QComboBox::showPopup();
}

TDataComboBox::TDataComboBox(QWidget *parent) : TMyComboBox(parent)
{
    // A TDataComboBox starts without an edit field.
    SetStyle(csDropDownList);
}

void TDataComboBox::SelectByData(int value)
{
    int found = -1;
    for (int i = 0; i < count(); ++i)
        if (itemData(i, DataRole).toInt() == value) {
            found = i;
            break;
        }
    // Blocking signals also keeps currentIndexChanged silent for this program selection, not only
    // OnChange.
    const QSignalBlocker block(this);
    setCurrentIndex(found);
}
