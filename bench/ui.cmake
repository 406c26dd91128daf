gild_add_bench(ui_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ui_bench.cpp
    LIBS gildmere_engine gildmere_app)
add_dependencies(ui_bench gildmere_assets)
# The game's own screens as a player sees them: screens_bench.cpp holds the shell's and the
# casino's, and every bench/screens_<subsystem>.cpp adds that subsystem's screens.
file(GLOB screen_bench_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/screens_*.cpp)
list(REMOVE_ITEM screen_bench_sources ${CMAKE_CURRENT_LIST_DIR}/screens_bench.cpp)
gild_add_bench(screens_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/screens_bench.cpp ${screen_bench_sources}
    LIBS gildmere_app)
add_dependencies(screens_bench gildmere_assets)
