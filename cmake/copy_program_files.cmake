# cmake -DSOURCE=<assets folder> -DDESTINATION=<program folder> -P copy_program_files.cmake
# Copies the game's files beside the program; never replaces an existing highscore.dat,
# which holds the player's record.
file(MAKE_DIRECTORY ${DESTINATION})
file(GLOB entries RELATIVE ${SOURCE} ${SOURCE}/*)
foreach(entry IN LISTS entries)
  if(entry STREQUAL "highscore.dat")
    if(NOT EXISTS ${DESTINATION}/highscore.dat)
      file(COPY ${SOURCE}/highscore.dat DESTINATION ${DESTINATION})
    endif()
  else()
    file(COPY ${SOURCE}/${entry} DESTINATION ${DESTINATION})
  endif()
endforeach()
