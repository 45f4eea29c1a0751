// SPDX-License-Identifier: GPL-3.0-or-later
// Combo boxes that keep a 32-bit number with every item and can be read
// and set by that number (the forms keep the size index there).
#pragma once

#include <QComboBox>

#include <stdexcept>

// "Listenindex überschreitet das Maximum (%d)"
class EListError : public std::runtime_error
{
  public:
    explicit EListError(const QString &message);
    QString Message() const { return QString::fromUtf8(what()); }
};
// "Zeile kann nicht eingefügt werden"
class EOutOfResources : public std::runtime_error
{
  public:
    explicit EOutOfResources(const QString &message);
    QString Message() const { return QString::fromUtf8(what()); }
};

enum TComboBoxStyle { csDropDown, csDropDownList };

class TMyComboBox;

// The item list of a TMyComboBox: texts with their item data.
class TMyComboBoxStrings
{
  public:
    explicit TMyComboBoxStrings(TMyComboBox *combo) : FCombo(combo) {}
    int Count() const;
    QString Strings(int index) const; // raises EListError outside the list
    // Item data; raises EListError outside 0 .. Count - 1.
    int Objects(int index) const;
    void PutObject(int index, int data);
    // Adds/inserts an item; raises EOutOfResources when the box refuses it
    // (index outside 0 .. Count, or the box is full).
    int Add(const QString &text, int data = 0);
    void Insert(int index, const QString &text, int data = 0);
    void Delete(int index); // raises EListError outside the list
    void Clear();
    int IndexOf(const QString &text) const;

  private:
    TMyComboBox *FCombo;
};

class TMyComboBox : public QComboBox
{
    Q_OBJECT
  public:
    explicit TMyComboBox(QWidget *parent = nullptr);

    TMyComboBoxStrings &Items() { return FItems; }
    const TMyComboBoxStrings &Items() const { return FItems; }

    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle style);

    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int index) { setCurrentIndex(index); }
    // Item data of the selected item; 0 without a selection.
    int SelectedData() const;

    // Width of the dropped-down list, applied each time it drops down;
    // negative counts as 0 there, and 0 leaves Qt's width.
    int DropDownWidth() const { return FDropDownWidth; }
    void SetDropDownWidth(int width);

    // Text of the selected item; without a selection empty for
    // csDropDownList, else the edit field's text.
    QString Text() const;
    // For csDropDownList, or when Text is one of the items, that item is
    // selected (none if not found); otherwise the selection is cleared and
    // the edit field shows Text.
    void SetText(const QString &text);

    void showPopup() override;

  signals:
    // The user chose an item (not emitted for changes by program).
    void OnChange();

  private:
    TMyComboBoxStrings FItems{this};
    TComboBoxStyle FStyle = csDropDown;
    int FDropDownWidth = 0;
};

// Drop-down list (csDropDownList) selectable by item data.
class TDataComboBox : public TMyComboBox
{
    Q_OBJECT
  public:
    explicit TDataComboBox(QWidget *parent = nullptr);
    // Selects the first item whose data equals Value, none when no item has
    // it; emits no change signal.
    void SelectByData(int value);
};
