# Run by CPack on the package's files before it packs them: adds the copyright, the
# changelog (compressed as Debian wants it, without a name or time in it) and lintian's
# overrides (what lintian wrongly finds in Pagewheel, each with its reason), makes links
# within /usr relative as Debian wants them (the screen savers' link), and gives every
# file and folder Debian's modes, whatever the umask of the build.
set(root "${CPACK_TEMPORARY_DIRECTORY}")
set(doc "${root}${CPACK_PACKAGING_INSTALL_PREFIX}/share/doc/${CPACK_PACKAGE_NAME}")
file(MAKE_DIRECTORY "${doc}")
file(COPY_FILE "${CPACK_PAGEWHEEL_PACKAGING_DIR}/copyright" "${doc}/copyright")
execute_process(COMMAND gzip -9n -c "${CPACK_PAGEWHEEL_PACKAGING_DIR}/changelog"
                OUTPUT_FILE "${doc}/changelog.gz" COMMAND_ERROR_IS_FATAL ANY)
set(overrides "${root}${CPACK_PACKAGING_INSTALL_PREFIX}/share/lintian/overrides")
file(MAKE_DIRECTORY "${overrides}")
file(COPY_FILE "${CPACK_PAGEWHEEL_PACKAGING_DIR}/lintian-overrides"
     "${overrides}/${CPACK_PACKAGE_NAME}")

set(executable OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
file(GLOB_RECURSE entries LIST_DIRECTORIES true "${root}/*")
foreach(entry IN LISTS entries)
  if(IS_SYMLINK "${entry}")
    file(READ_SYMLINK "${entry}" target)
    if(target MATCHES "^${CPACK_PACKAGING_INSTALL_PREFIX}/")
      get_filename_component(folder "${entry}" DIRECTORY)
      file(RELATIVE_PATH target "${folder}" "${root}${target}")
      file(REMOVE "${entry}")
      file(CREATE_LINK "${target}" "${entry}" SYMBOLIC)
    endif()
    continue()
  endif()
  if(IS_DIRECTORY "${entry}" OR entry MATCHES "/(Pagewheel\\.(scr|exe)|pagewheel-guard)$")
    file(CHMOD "${entry}" PERMISSIONS ${executable})
  else()
    file(CHMOD "${entry}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
endforeach()
