#include "game/state/dog_id.h"

DogId* DogId::instance = nullptr;
