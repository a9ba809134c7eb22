
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/package/engine/physics/collider.cpp" "CMakeFiles/tessaly_engine_physics.dir/engine/physics/collider.cpp.o" "gcc" "CMakeFiles/tessaly_engine_physics.dir/engine/physics/collider.cpp.o.d"
  "/work/wt/package/engine/physics/joint.cpp" "CMakeFiles/tessaly_engine_physics.dir/engine/physics/joint.cpp.o" "gcc" "CMakeFiles/tessaly_engine_physics.dir/engine/physics/joint.cpp.o.d"
  "/work/wt/package/engine/physics/physics.cpp" "CMakeFiles/tessaly_engine_physics.dir/engine/physics/physics.cpp.o" "gcc" "CMakeFiles/tessaly_engine_physics.dir/engine/physics/physics.cpp.o.d"
  "/work/wt/package/engine/physics/physics_impl.cpp" "CMakeFiles/tessaly_engine_physics.dir/engine/physics/physics_impl.cpp.o" "gcc" "CMakeFiles/tessaly_engine_physics.dir/engine/physics/physics_impl.cpp.o.d"
  "/work/wt/package/engine/physics/ragdoll.cpp" "CMakeFiles/tessaly_engine_physics.dir/engine/physics/ragdoll.cpp.o" "gcc" "CMakeFiles/tessaly_engine_physics.dir/engine/physics/ragdoll.cpp.o.d"
  "/work/wt/package/engine/physics/rigidbody.cpp" "CMakeFiles/tessaly_engine_physics.dir/engine/physics/rigidbody.cpp.o" "gcc" "CMakeFiles/tessaly_engine_physics.dir/engine/physics/rigidbody.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/package/b/CMakeFiles/tessaly_engine_core.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
