#include "idatobj/idatobj.h"
