#pragma once

// The detail grids' pop-up menu: open the row's attached document, edit the
// list through the assignment window of the grid's family, delete the row's
// link. Editing and deleting are offered only while a grid lists the links
// of one workplace risk or one placement.

namespace risks {

class DetailGrid;
class TfmMain;

void connectGridCommands(TfmMain &main);

// The grid the commands act on: the detail grid that has (or last had) the
// focus in the main window; null when none.
DetailGrid *focusedGrid(TfmMain &main);
// Sets the three items for the focused grid; runs when the menu opens.
void PopupMenu2Popup(TfmMain &main);

void po2AtvertClick(TfmMain &main);
void po2LabotClick(TfmMain &main);
void po2DzestClick(TfmMain &main);

} // namespace risks
