#pragma once

// The scored assessment of one work environment: its header fields, the
// assessed risks with their scales and levels, the people taking part, and
// the environment's result. Works on the data module's current taVide row
// and its detail tables taVideRisks and taVidePersonals.

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;

namespace risks {

class CatalogGrid;
class TDM;
class TfmVideNovertIzv;

class TfmVideNovert : public QDialog
{
    Q_OBJECT

public:
    TfmVideNovert(TDM &dm, TfmVideNovertIzv *scales, QWidget *parent = nullptr);

    QLabel *StaticText1; // the environment's name
    QLabel *StaticText2; // the result
    QLineEdit *DBEdit1, *DBEdit2, *DBEdit3, *DBEdit4, *DBEdit5;
    CatalogGrid *DBGrid1; // risk rows
    CatalogGrid *DBGrid2; // people taking part
    QToolButton *SpeedButton1, *ToolButton1, *ToolButton2, *ToolButton3;

    // Column of the level in DBGrid1, whose "..." button opens the scales.
    static constexpr int LevelColumn = 6;

    // The environment report printed by ToolButton3; the button stays
    // disabled until one is given.
    void setPrintHandler(const std::function<void(int videID)> &print);

    int videID() const { return m_videID; }

    // The commands of the window, as its buttons run them.
    void DBGrid1EditButtonClick(); // the scales of the current risk row
    void SpeedButton1Click();      // delete the current risk row
    void ToolButton1Click();       // delete the current person
    void ToolButton2Click();       // delete the whole assessment
    void ToolButton3Click();       // print

    // Writes what is typed in the grids and the header fields; false (with
    // the reason shown) when something could not be written.
    bool postPendingEdits();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitPhaseColumn();
    QLineEdit *headerEdit(const char *name, int maxLength);
    QWidget *createLegend();
    void FormShow();
    void loadHeader();
    bool postHeader();
    void refreshResult();
    // Reads a detail table afresh and puts its grid on the first row.
    void rereadRows(CatalogGrid *grid);

    TDM &m_dm;
    TfmVideNovertIzv *m_scales;
    std::function<void(int)> m_print;
    int m_videID = 0;
    QList<QLineEdit *> m_header;  // in the order of environmentHeaderFields()
    QStringList m_loadedHeader;   // the texts as read, to write only changes
};

} // namespace risks
