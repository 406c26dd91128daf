gild_add_bench(audio_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/audio_bench.cpp
    LIBS gildmere_engine)
