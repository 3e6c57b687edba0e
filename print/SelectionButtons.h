#pragma once

// The buttons and the date box every scope selection window ends with, and
// the run of its report: "Skatīt" previews, "Drukāt" prints, "Atcelt" and
// Esc close; an empty selection says "Dati nav atrasti!".

#include "print/ReportDelivery.h"
#include "print/ReportOutput.h"

#include <QList>

class QBoxLayout;
class QCheckBox;
class QDialog;
class QPushButton;

namespace risks {

struct SelectionButtons
{
    QPushButton *buSkatit = nullptr, *buDrukat = nullptr, *buCancel = nullptr;
    QList<QPushButton *> more; // the window's own buttons, between "Drukāt" and "Atcelt"

    struct Button
    {
        const char *name;
        const char *caption;
    };
    // Adds the buttons under the window's controls; run gets true for the
    // preview. Cancel rejects the window. The window connects its own.
    static SelectionButtons add(QDialog *window, QBoxLayout *layout, const std::function<void(bool preview)> &run,
                                const QList<Button> &more = {});
    void setEnglish(bool english);
};

// The window closes (rejected) on Esc whatever modifier keys are held with
// it; a dialog of its own closes on a plain Esc only.
void rejectOnAnyEscape(QDialog *window);

} // namespace risks
