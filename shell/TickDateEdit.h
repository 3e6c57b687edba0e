#pragma once

#include <QDateEdit>

class QCheckBox;

namespace risks {

// A date picker with its own tick box at its left: unticked, the date
// counts as not given and the picker is greyed.
class TickDateEdit : public QDateEdit
{
    Q_OBJECT

public:
    explicit TickDateEdit(const QString &objectName, QWidget *parent = nullptr);

    bool isChecked() const;
    void setChecked(bool on);
    // The date when ticked, otherwise an invalid date.
    QDate checkedDate() const;

    // Room for the tick box besides the date, which the picker's own size
    // does not count.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int tickRoom() const;

    QCheckBox *m_tick = nullptr;
};

} // namespace risks
