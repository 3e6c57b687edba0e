#pragma once

#include <QDialog>

class QLabel;
class QTextEdit;
class QToolBar;

namespace risks {

// The results window of the structure and integrity checks: a toolbar (open a
// file, print, font, close), a one-line status text and the report read-only.
class TfmTabParb : public QDialog
{
    Q_OBJECT

public:
    explicit TfmTabParb(QWidget *parent = nullptr);

    // The report the window loads each time it is shown, and the folder its
    // open-file dialog starts in.
    void setReport(const QString &path, const QString &folder);
    // A report that could not be written to its file, shown as it stands.
    void setReportText(const QStringList &lines, const QString &folder);
    void setStatus(const QString &text);
    QString report() const { return m_report; }

    QLabel *Label1;
    QTextEdit *RichEdit1;
    QToolBar *ToolBar1;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void loadFile(const QString &path);
    void openClick();
    void printClick();
    void fontClick();

    QString m_report;
    QString m_folder;
};

} // namespace risks
