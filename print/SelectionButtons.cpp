/*
 * Builds the row of buttons at the foot of a selection dialog and wires them up. Preview and print
 * call the caller's run (true for preview) through runCommand, and cancel rejects the dialog. A
 * small event filter, owned by the dialog, rejects it on Escape with any modifier keys held.
 */
#include "print/SelectionButtons.h"

#include "shell/User.h"

#include <QBoxLayout>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

namespace risks {

namespace {

class AnyEscapeRejects : public QObject
{
public:
    // Parented to the window, so it is deleted with it; it installs itself as the window's filter.
    explicit AnyEscapeRejects(QDialog *window) : QObject(window), m_window(window) { window->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Reaches the window as its own key press would: only what its
        // controls leave unhandled.
        if (watched == m_window && event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            m_window->reject();
            // Returning true consumes the key press, so nothing else handles this Escape.
            return true;
        }
        return false;
    }

private:
    QDialog *m_window;
};

} // namespace

void rejectOnAnyEscape(QDialog *window)
{
    // The pointer is not kept: the window owns the filter through its parent.
    new AnyEscapeRejects(window);
}

SelectionButtons SelectionButtons::add(QDialog *window, QBoxLayout *layout, const std::function<void(bool)> &run,
                                       const QList<Button> &more)
{
    const auto button = [window](const char *caption, const char *name) {
        auto *b = new QPushButton(QString::fromUtf8(caption), window);
        b->setObjectName(QString::fromLatin1(name));
        // With auto default off, a focused button does not become the dialog's default, so Enter
        // does not start a run.
        b->setAutoDefault(false);
        return b;
    };
    // Made in the order of the row, which is the order of the focus.
    SelectionButtons b;
    b.buSkatit = button("Skatīt", "buSkatit");
    b.buDrukat = button("Drukāt", "buDrukat");
    // Button lists name before caption, while the helper takes caption first.
    for (const Button &m : more)
        b.more << button(m.caption, m.name);
    b.buCancel = button("Atcelt", "buCancel");
    auto *row = new QHBoxLayout;
    // The stretch pushes all buttons to the right end of the row.
    row->addStretch();
    for (QPushButton *p : QList<QPushButton *>{b.buSkatit, b.buDrukat} + b.more + QList<QPushButton *>{b.buCancel})
        row->addWidget(p);
    layout->addLayout(row);
    // The window is the connection's context, so the connection ends with the window; run is
    // copied into the lambda.
    QObject::connect(b.buSkatit, &QPushButton::clicked, window, [run] { runCommand([run] { run(true); }); });
    QObject::connect(b.buDrukat, &QPushButton::clicked, window, [run] { runCommand([run] { run(false); }); });
    QObject::connect(b.buCancel, &QPushButton::clicked, window, &QDialog::reject);
    return b;
}

// Only the three fixed buttons change language; the window's own buttons keep their captions.
void SelectionButtons::setEnglish(bool english)
{
    buSkatit->setText(english ? QStringLiteral("Preview") : QString::fromUtf8("Skatīt"));
    buDrukat->setText(english ? QStringLiteral("Print") : QString::fromUtf8("Drukāt"));
    buCancel->setText(english ? QStringLiteral("Cancel") : QString::fromUtf8("Atcelt"));
}

} // namespace risks
