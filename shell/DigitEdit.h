#pragma once

#include <QLineEdit>

class QLabel;
class QToolButton;

namespace risks {

// A one-digit entry of a selection window: only digits reach it, an emptied
// entry gets its default back when left, and the arrow keys and its up-down
// buttons step it within the given range (a digit outside it can still be
// typed).
class DigitEdit : public QLineEdit
{
public:
    DigitEdit(const char *name, QString defaultText, int stepFrom, int stepTo, QWidget *parent);

    // Steps the digit up (positive) or down within the range.
    void stepBy(int steps);
    // The entry with its up-down buttons, as one piece for a layout; its
    // object name is "UpDown" and the entry's name after "ed"
    // (edAtstarpe: UpDownAtstarpe).
    QWidget *withUpDown() const { return m_box; }
    QToolButton *upButton() const { return m_up; }
    QToolButton *downButton() const { return m_down; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QString m_default;
    int m_from;
    int m_to;
    QWidget *m_box;
    QToolButton *m_up;
    QToolButton *m_down;
};

// Lays a widget over the run of blanks inside a label's text ("Sākt drukāt
// no                lpp."), so the entry stands where the text leaves room
// for it; the label grows where the room is too small.
void placeInTextGap(QLabel *label, QWidget *inset);

} // namespace risks
