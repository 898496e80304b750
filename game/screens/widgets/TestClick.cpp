/*
 * Writes one fixed log line whenever the object receives a mouse press.
 */
#include "game/screens/widgets/TestClick.h"

#include "engine/Log.h"

void TestClick::OnMouseDown() {
    engine::Debug::Log("Native---- on click");
}
