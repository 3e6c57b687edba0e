#pragma once

#include <initializer_list>

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace risks {

// The row of OK and Cancel buttons at the foot of a dialog: object names
// buOk and buCancel, OK the default button, both at the right; widgets in
// leading (a search button, say) stand at the left. Captions are the
// dialog's to set, as they follow the interface language.
QHBoxLayout *okCancelRow(QWidget *dialog, QPushButton *&ok, QPushButton *&cancel,
                         std::initializer_list<QWidget *> leading = {});

} // namespace risks
