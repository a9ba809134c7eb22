file(REMOVE_RECURSE
  "libgame_hud.a"
)
