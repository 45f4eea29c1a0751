// SPDX-License-Identifier: GPL-3.0-or-later
// THelpWindow: the program's help viewer. Shows the German HTML help file at
// a topic; topic n is the anchor "topic<n>" of the file. A link
// "qrt1:<command>" of the file is no page: it reports CommandLink(<command>),
// so the help can open a window of the program ("qrt1:statistik").
#pragma once

#include <QWidget>

#include <string>

class QTextBrowser;

class THelpWindow : public QWidget
{
    Q_OBJECT
  public:
    explicit THelpWindow(QWidget *parent = nullptr);

    // Loads FileName (when not loaded yet) and shows the window at Topic. A
    // missing file shows a notice instead.
    void ShowTopic(const std::string &fileName, int topic);

    QString CurrentAnchor() const { return FAnchor; }
    bool FileLoaded() const { return FLoaded; }
    QTextBrowser *Browser() const { return FBrowser; }

  signals:
    void CommandLink(const QString &command);

  private:
    QTextBrowser *FBrowser;
    std::string FFileName;
    QString FAnchor;
    bool FLoaded = false;
};
