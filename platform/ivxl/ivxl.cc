#include "ivxl/ivxl.h"
