# Spins per second of the kit's slot math on the shipped classic machine.
gild_add_bench(slotkit_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/slotkit_bench.cpp
               LIBS gildmere_slotkit)
