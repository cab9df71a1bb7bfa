// The editor reaching into a sibling layer.
#include "play/gameplay_state.h"
#include "screens/main_menu_state.h"
