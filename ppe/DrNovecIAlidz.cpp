/*
 * Asks for the date against which issued protective equipment is checked for validity, and whether
 * the date is printed, then hands the request to deliverReport. FormShow resets both options and
 * stores the print context that request passes on with each request.
 */
#include "ppe/DrNovecIAlidz.h"

#include "shell/User.h"
#include "data/Dati.h"
#include "ppe/PpeReports.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace risks {

TfmDrNovecIAlidz::TfmDrNovecIAlidz(TDM &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("fmDrNovecIAlidz"));
    setWindowTitle(QString::fromUtf8("IAL derīguma kontrole"));
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    dpDatums = ppeDateEdit("dpDatums", this);
    row->addWidget(new QLabel(QString::fromUtf8("IA līdzekļu derīguma kontroles datums:"), this));
    row->addWidget(dpDatums);
    row->addStretch();
    layout->addLayout(row);
    chDat = new QCheckBox(QString::fromUtf8("Drukāt datumu"), this);
    chDat->setObjectName(QStringLiteral("chDat"));
    layout->addWidget(chDat);
    // "Drukāt" prints without preview, as in the other selection windows.
    const SelectionButtons buttons = SelectionButtons::add(this, layout, [this](bool preview) {
        // The request is read at the click, and the inner lambdas hold it and the connection by
        // reference only while deliverReport runs.
        const report::NovecIALidzRequest r = request();
        const Connection &db = m_dm.ADOConnection1;
        deliverReport([&](const report::ReportRun &run) { return report::buildNovecIALidz(db, r, run); }, r.context,
                      preview, [&](report::SheetSink &sink) { return report::novecIALidzSheet(db, r, sink); });
    });
    buSkatit = buttons.buSkatit;
    buDrukat = buttons.buDrukat;
    buCancel = buttons.buCancel;
}

void TfmDrNovecIAlidz::FormShow(const PpeMainState &state)
{
    m_context = state.context;
    // Each showing moves the control date to today, so a date chosen on an earlier showing is not
    // kept.
    dpDatums->setDate(QDate::currentDate());
    chDat->setChecked(true);
}

report::NovecIALidzRequest TfmDrNovecIAlidz::request() const
{
    // The braces follow the field order of NovecIALidzRequest, which is control date, print-date
    // flag, context; reordering that struct's fields would change what this builds.
    return {dpDatums->date(), chDat->isChecked(), m_context};
}

} // namespace risks
