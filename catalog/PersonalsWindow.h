#pragma once

#include "catalog/ToolCatalogWindow.h"

class QLabel;
class QLineEdit;

namespace risks {

// "Name (code)", or the name alone when there is no code.
QString shortFullAmats(const QVariant &amats, const QVariant &amatsKods);

// The older flat list of all employees, edited in place, sorted by unit and
// last name. Closing it removes leading and trailing blanks from the texts of
// every employee.
class TfmPersonals : public TToolCatalogWindow
{
    Q_OBJECT

public:
    explicit TfmPersonals(TDM &dm, QWidget *parent = nullptr);

    Dataset *qPersonals, *qStrVien, *qAmats;
    CatalogGrid *gridPersonals;
    QAction *&tbAlfabets = tbAkfabets;
    QAction *tbIALidz;
    QLineEdit *edAdrese1, *edAdrese2;

    // The equipment issued to the current employee.
    void tbIALidzClick();

protected:
    bool deleteRow(int key) override;
    void openData() override;
    void closeData() override;
    void done(int result) override;

private:
    void showAddress();
    void typeAddress(const QString &field, const QString &text);
    void applyOwnTexts();

    QLabel *m_lbAdrese1, *m_lbAdrese2;
};

} // namespace risks
