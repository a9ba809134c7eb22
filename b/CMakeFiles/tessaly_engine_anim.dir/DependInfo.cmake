
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/package/engine/anim/animation_clip.cpp" "CMakeFiles/tessaly_engine_anim.dir/engine/anim/animation_clip.cpp.o" "gcc" "CMakeFiles/tessaly_engine_anim.dir/engine/anim/animation_clip.cpp.o.d"
  "/work/wt/package/engine/anim/animation_system.cpp" "CMakeFiles/tessaly_engine_anim.dir/engine/anim/animation_system.cpp.o" "gcc" "CMakeFiles/tessaly_engine_anim.dir/engine/anim/animation_system.cpp.o.d"
  "/work/wt/package/engine/anim/animator.cpp" "CMakeFiles/tessaly_engine_anim.dir/engine/anim/animator.cpp.o" "gcc" "CMakeFiles/tessaly_engine_anim.dir/engine/anim/animator.cpp.o.d"
  "/work/wt/package/engine/anim/animator_controller.cpp" "CMakeFiles/tessaly_engine_anim.dir/engine/anim/animator_controller.cpp.o" "gcc" "CMakeFiles/tessaly_engine_anim.dir/engine/anim/animator_controller.cpp.o.d"
  "/work/wt/package/engine/anim/particle_system.cpp" "CMakeFiles/tessaly_engine_anim.dir/engine/anim/particle_system.cpp.o" "gcc" "CMakeFiles/tessaly_engine_anim.dir/engine/anim/particle_system.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/package/b/CMakeFiles/tessaly_engine_core.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
