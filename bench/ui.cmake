gild_add_bench(ui_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ui_bench.cpp
    LIBS gildmere_engine gildmere_app)
add_dependencies(ui_bench gildmere_assets)
