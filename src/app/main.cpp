#include "engine/Log.h"

int main() {
    gild::Log::Info("Gildmere Casino");
    return 0;
}
