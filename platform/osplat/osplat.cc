#include "osplat/osplat.h"
