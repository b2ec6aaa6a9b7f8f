// The store wraps SQLite: this one is in place.

#include <sqlite3.h>
