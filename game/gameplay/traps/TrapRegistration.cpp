/*
 * Gathers the trap components into one list of level classes. A new trap needs both its include
 * and an entry in this list to be among the classes handed to the caller.
 */
#include "game/gameplay/traps/TrapRegistration.h"

#include "game/gameplay/traps/AddForceBomb.h"
#include "game/gameplay/traps/AudioPlay.h"
#include "game/gameplay/traps/AudioTrap.h"
#include "game/gameplay/traps/ChangeTagTrap.h"
#include "game/gameplay/traps/DoShakeTrap.h"
#include "game/gameplay/traps/MoveCarTrap.h"
#include "game/gameplay/traps/MoveTrap.h"
#include "game/gameplay/traps/ScaleOnCollision.h"
#include "game/gameplay/traps/TrapBonCau.h"
#include "game/gameplay/traps/TrapBoom.h"
#include "game/gameplay/traps/TrapKinematic.h"

namespace Zorvin::RagdollBreak {

// Builds a new vector on each call, so the caller may change or move from the result freely.
std::vector<Levels::LevelClass> TrapClasses() {
    using Levels::Class;
    return {
        Class<AddForceBomb>(), Class<AudioPlay>(),   Class<AudioTrap>(),     Class<ChangeTagTrap>(),
        Class<DoShakeTrap>(),  Class<MoveCarTrap>(), Class<MoveTrap>(),      Class<ScaleOnCollision>(),
        Class<TrapBonCau>(),   Class<TrapBoom>(),    Class<TrapKinematic>(),
    };
}

}  // namespace Zorvin::RagdollBreak
