// The cursor customize mode shows over a resizable text field's edge, on bars and in menus alike.
#pragma once

// Sets the toolkit's resize cursor (30262), or the system's west-east sizing cursor without it.
void VzSetFieldResizeCursor();
