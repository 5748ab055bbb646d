// Caches of the map view.
#include "mapview/mapcache.h"

i16 cachedrealmonsize[MAXMONSPRITES][2];
