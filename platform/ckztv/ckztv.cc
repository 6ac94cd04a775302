#include "ckztv/ckztv.h"
