#include "game/state/dog_id.h"

bl::Ref<DogId> DogId::instance;
