#include "qtrfuncs/qtrfuncs.h"
