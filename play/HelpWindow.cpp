// SPDX-License-Identifier: GPL-3.0-or-later
// The help viewer.
#include "HelpWindow.h"

#include <QFile>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <functional>

namespace
{
// A browser whose "qrt1:" links go to a function instead of a page.
class TCommandBrowser : public QTextBrowser
{
  public:
    using QTextBrowser::QTextBrowser;
    // Receives the link's path, the part after "qrt1:"; while it is unset, such a link does
    // nothing.
    std::function<void(const QString &)> OnCommand;

  protected:
    void doSetSource(const QUrl &name, QTextDocument::ResourceType type) override
    {
        // A qrt1 link returns before the base class runs, so the page on show is not replaced by
        // it.
        if (name.scheme() == QLatin1String("qrt1")) {
            if (OnCommand)
                OnCommand(name.path());
            return;
        }
        QTextBrowser::doSetSource(name, type);
    }
};
} // namespace

THelpWindow::THelpWindow(QWidget *parent)
    : QWidget(parent, Qt::Window), FBrowser(new TCommandBrowser(this))
{
    // The cast holds because FBrowser is created as a TCommandBrowser in the initializer list; the
    // lambda turns each command into the window's CommandLink signal.
    static_cast<TCommandBrowser *>(FBrowser)->OnCommand = [this](const QString &command) {
        emit CommandLink(command);
    };
    setWindowTitle(QStringLiteral("Hilfe – Kvell`s Sudoku-Generator"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FBrowser);
    // Opening links is what routes a clicked link through doSetSource; external links are not
    // handed to the system's browser.
    FBrowser->setOpenLinks(true);
    FBrowser->setOpenExternalLinks(false);
    resize(640, 560);
    // Escape and Ctrl+W close the window, as in other viewers.
    for (const QKeySequence &keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto *shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &QWidget::close);
    }
}

void THelpWindow::ShowTopic(const std::string &fileName, int topic)
{
    // The file is read again when the name differs or the last read failed, so a missing file is
    // tried anew on every call; FFileName takes the new name even when opening fails.
    if (!FLoaded || fileName != FFileName) {
        FFileName = fileName;
        QFile file(QString::fromStdString(fileName));
        if (file.open(QIODevice::ReadOnly)) {
            FBrowser->setHtml(QString::fromUtf8(file.readAll()));
            FLoaded = true;
        } else {
            FBrowser->setHtml(QStringLiteral("<p>Die Hilfedatei „%1“ wurde nicht gefunden.</p>")
                                  .arg(QString::fromStdString(fileName).toHtmlEscaped()));
            FLoaded = false;
        }
    }
    // Topic 12 gives the anchor "topic12"; it is kept even without a loaded file, but the view
    // scrolls only when the file loaded.
    FAnchor = QStringLiteral("topic%1").arg(topic);
    // Showing, raising and activating brings a window that is already open to the front as well.
    show();
    raise();
    activateWindow();
    if (FLoaded)
        FBrowser->scrollToAnchor(FAnchor);
}
