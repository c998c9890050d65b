#pragma once

// The shop's database as the program has it after the login: ShopDatabase,
// with the other test fixtures, lives in the shared test support.
#include "testdatabase.h"
