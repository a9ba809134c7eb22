/*
 * Its one test passes once the harness header compiles and links.
 */
#include "support/harness.h"

TEST(Smoke, Builds) { SUCCEED(); }
