gild_add_bench(ui_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ui_bench.cpp
    LIBS gildmere_engine gildmere_app)
add_dependencies(ui_bench gildmere_assets)
# The game's own screens (home menu, casino chooser, colour wheel) as a player sees them.
gild_add_bench(screens_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/screens_bench.cpp
    LIBS gildmere_app gildmere_casino)
add_dependencies(screens_bench gildmere_assets)
