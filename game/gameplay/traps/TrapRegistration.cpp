/*
 * Collects the trap component classes into one list of level class entries, built afresh on each
 * call.
 */
#include "gameplay/traps/TrapRegistration.h"

#include "gameplay/traps/AddForceBomb.h"
#include "gameplay/traps/AudioPlay.h"
#include "gameplay/traps/AudioTrap.h"
#include "gameplay/traps/ChangeTagTrap.h"
#include "gameplay/traps/DoShakeTrap.h"
#include "gameplay/traps/MoveCarTrap.h"
#include "gameplay/traps/MoveTrap.h"
#include "gameplay/traps/ScaleOnCollision.h"
#include "gameplay/traps/TrapBonCau.h"
#include "gameplay/traps/TrapBoom.h"
#include "gameplay/traps/TrapKinematic.h"

namespace Zorvin::RagdollBreak {

std::vector<Levels::LevelClass> TrapClasses() {
    using Levels::Class;
    // A new trap needs its header included above and an entry here, besides its own DeclareFields.
    // ScaleOnCollision has no settings of its own and is listed the same way.
    return {
        Class<AddForceBomb>(), Class<AudioPlay>(),   Class<AudioTrap>(),     Class<ChangeTagTrap>(),
        Class<DoShakeTrap>(),  Class<MoveCarTrap>(), Class<MoveTrap>(),      Class<ScaleOnCollision>(),
        Class<TrapBonCau>(),   Class<TrapBoom>(),    Class<TrapKinematic>(),
    };
}

}  // namespace Zorvin::RagdollBreak
