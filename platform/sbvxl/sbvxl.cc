#include "sbvxl/sbvxl.h"
