#include "sbeng/sbeng.h"
