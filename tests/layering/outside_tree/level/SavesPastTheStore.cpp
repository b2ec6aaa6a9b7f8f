// A game component opening the save file itself instead of through the store.

#include <sqlite3.h>
