#pragma once

// The list of every employee to tick as a further signer (lvDarb) that the
// workplace assessment and the instruction journal windows share: name,
// position and unit, by unit and surname.

class QGroupBox;
class QLineEdit;
class QRadioButton;
class QTreeWidget;
class QWidget;

namespace risks {

class Connection;

QTreeWidget *makeParticipantList(QWidget *window);
// Every employee again, none ticked.
void fillParticipantList(QTreeWidget *list, const Connection &db);
// A box for a signer's institution, position or name: 50 characters at most.
QLineEdit *signerEntry(const char *name, QWidget *parent);
// The choice of the logo printed at the head (pnLogo): rbDrukatVelmo or
// rbDrukatKovra, neither checked yet.
QGroupBox *makeLogoChoice(QWidget *window, QRadioButton *&first, QRadioButton *&second);

} // namespace risks
