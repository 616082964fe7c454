# Compiles a target's sources a few at a time, each group as one compiler run:
# the headers the group shares (Qt's, GoogleTest's, the standard library's) are
# parsed once, and the templates they instantiate are generated once, instead
# of once per source. Off (-DCORVELLAN_UNITY_BUILD=OFF) every source compiles
# on its own, which shows a source that relies on another's includes.
option(CORVELLAN_UNITY_BUILD "Compile the sources of the tests and the libraries in groups" ON)
# The groups follow the order of each target's sources. File-local names stay
# distinct within a group; another size makes other groups, where two sources'
# file-local names may meet, so it is fixed here.
set(CORVELLAN_UNITY_BATCH_SIZE 8)

function(corvellan_unity_build target)
  if(CORVELLAN_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON
                          UNITY_BUILD_BATCH_SIZE ${CORVELLAN_UNITY_BATCH_SIZE})
  endif()
endfunction()
