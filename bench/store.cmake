# The preference store: frame commit cost, read cost, and per-frame waits over a long run.
gild_add_bench(store_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/store_bench.cpp
    LIBS gildmere_platform
)
