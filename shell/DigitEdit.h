#pragma once

#include <QLineEdit>

namespace risks {

// A one-digit entry of a selection window: only digits reach it, an emptied
// entry gets its default back when left, and the arrow keys step it within
// 0..9.
class DigitEdit : public QLineEdit
{
public:
    DigitEdit(const char *name, QString defaultText, QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QString m_default;
};

} // namespace risks
