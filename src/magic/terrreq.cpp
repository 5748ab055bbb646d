// Terrain requirements.
#include "magic/terrreq.h"

#include <cstring>

#include "game/squares.h"
#include "world/terrain.h"
#include "worldgen/plane.h"

// Tells whether a square meets a terrain requirement, answering 1 or 0. After the square is found
// to have a valid terrain and a plane, a number from 0 up is matched by terrain name and a
// negative one by its group's rule.
i32 terrreqok(i32 treq, i32 x, i32 y) {
    bug2v(treq < -100 || treq > 300, "bad treq %d", treq);
    if (!onmap(x, y)) return 0;
    i32 t = square[x][y].tnr;
    if (!validterrain(t) || coord2plane(x, y) < 0) return 0;
    const terrrec& r = terrdata[t];
    // Names are compared, not numbers, so different terrains with the same name match.
    if (treq >= 0) return validterrain(treq) && strcmp(terrdata[treq].name, r.name) == 0 ? 1 : 0;
    bool ok = false;
    switch (treq) {
        case TREQ_ANYWHERE:
            ok = true;
            break;
        case TREQ_FORESTS:
            ok = r.flags & TF_FOREST;
            break;
        case TREQ_FORTIFIEDCITADELS:
            ok = (r.fort & FORT_WALLS) && (r.flags & TF_CITADEL);
            break;
        case TREQ_GREATERMINES:
            ok = (r.flags & TF_MINE) && t != TERR_COALMINE;
            break;
        case TREQ_SETTLEMENTS:
            ok = r.flags2 & TF2_SETTLEMENT;
            break;
        case TREQ_SWAMPS:
            ok = t == 97 || t == 107;
            break;
        case TREQ_CITADELS:
            ok = r.flags & TF_CITADEL;
            break;
        case TREQ_IMPORTANT:
            // Gold and res count together: 1 of each is enough, 1 alone is not.
            ok = (r.flags & TF_CITADEL) || r.gold + r.res > 1;
            break;
        case TREQ_BLESSABLE:
            ok = terrisblessable(t);
            break;
        case TREQ_VOIDPORTAL:
            // The portal value counts with either sign.
            ok = square[x][y].portal == 4 || square[x][y].portal == -4;
            break;
        default:
            break;
    }
    return ok ? 1 : 0;
}
