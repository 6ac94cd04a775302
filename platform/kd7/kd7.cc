#include "kd7/kd7.h"
