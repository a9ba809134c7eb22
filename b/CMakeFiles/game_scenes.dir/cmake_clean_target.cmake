file(REMOVE_RECURSE
  "libgame_scenes.a"
)
