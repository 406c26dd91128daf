gild_add_bench(view3d_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/view3d_bench.cpp
            ${PROJECT_SOURCE_DIR}/tests/view3d/DiceScene.cpp
    LIBS gildmere_engine)
target_include_directories(view3d_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests/view3d)
