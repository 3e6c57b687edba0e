#pragma once

// The buttons and the date box every scope selection window ends with, and
// the run of its report: "Skatīt" previews, "Drukāt" prints, "Atcelt" and
// Esc close; an empty selection says "Dati nav atrasti!".

#include "reports/ReportDelivery.h"
#include "reports/ReportOutput.h"

class QBoxLayout;
class QCheckBox;
class QDialog;
class QPushButton;

namespace risks {

struct SelectionButtons
{
    QPushButton *buSkatit = nullptr, *buDrukat = nullptr, *buCancel = nullptr;

    // Adds the three buttons under the window's controls; run gets true for
    // the preview. Cancel rejects the window.
    static SelectionButtons add(QDialog *window, QBoxLayout *layout, const std::function<void(bool preview)> &run);
    void setEnglish(bool english);
};

} // namespace risks
