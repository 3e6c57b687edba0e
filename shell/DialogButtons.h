#pragma once

#include <initializer_list>

class QDateEdit;
class QLineEdit;
class QDialog;
class QHBoxLayout;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace risks {

// The row of OK and Cancel buttons at the foot of a dialog: object names
// buOk and buCancel, OK the default button, both at the right; widgets in
// leading (a search button, say) stand at the left. Captions are the
// dialog's to set, as they follow the interface language.
QHBoxLayout *okCancelRow(QWidget *dialog, QPushButton *&ok, QPushButton *&cancel,
                         std::initializer_list<QWidget *> leading = {});

// A text box of the small fixed-size dialogs: 40 "m" wide, lines tall; Tab
// moves on to the next control rather than into the text.
QPlainTextEdit *fixedTextBox(QWidget *dialog, const char *name, int lines);

// A date box of the small dialogs: today, dd.MM.yyyy, with a calendar to pick
// from, limited to the dates the database keeps.
QDateEdit *datePicker(QWidget *parent, const char *name);
// A date box whose date does not count (disabled by a choice beside it)
// shows nothing; its date is kept and shows again with shown true.
void showDate(QDateEdit *picker, bool shown);
bool isDateShown(const QDateEdit *picker);

// An entry at least as wide as its text (and as minChars average letters),
// showing the text from its start: a name cut at either end is misread.
void fitToText(QLineEdit *entry, int minChars);

// Ends such a dialog's column of controls with the OK and Cancel row, which
// accept and reject it; the dialog keeps the size of its controls.
void addOkCancel(QDialog *dialog, QVBoxLayout *layout, QPushButton *&ok, QPushButton *&cancel);

} // namespace risks
