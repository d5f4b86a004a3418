#include "headless_scene.h"
