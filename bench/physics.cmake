gild_add_bench(physics_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/physics_bench.cpp
    LIBS gildmere_engine)
