#include "game/state/dog_id.h"

namespace game {

bl::Ref<DogId> DogId::instance;

}  // namespace game
