# CMAKE generated file: DO NOT EDIT!
# Timestamp file for custom commands dependencies management for tessaly_engine_glfw_layering.
