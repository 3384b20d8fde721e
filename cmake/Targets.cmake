# How every folder is compiled, and qvt_library(), which turns a folder into a target.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)

add_compile_options(-Wall -Wextra -Wno-missing-field-initializers -fPIC)
# The dev build, and so ./test, is stricter. Keep the code clean of these, each of which can hide a fault.
add_compile_options("$<$<CONFIG:Dev>:-Wshadow=local;-Wnon-virtual-dtor;-Woverloaded-virtual;-Wold-style-cast;-Wcast-qual>"
    "$<$<CONFIG:Dev>:-Wsuggest-override;-Wextra-semi;-Wduplicated-cond;-Wduplicated-branches;-Wlogical-op>"
    "$<$<CONFIG:Dev>:-Wredundant-decls;-Wmismatched-tags;-Wcatch-value=3;-Wdeprecated-copy-dtor>")
include_directories(${PROJECT_SOURCE_DIR})

find_program(CCACHE ccache)
if(CCACHE)
    # Relative paths let several checkouts share one cache.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
    add_compile_options(-fpch-preprocess)
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# The precompiled header is made once and reused by every target with windows.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/precompiled.cpp CONTENT "")
add_library(qvt_precompiled OBJECT ${PROJECT_BINARY_DIR}/precompiled.cpp)
target_link_libraries(qvt_precompiled PUBLIC Qt6::Widgets)
target_precompile_headers(qvt_precompiled PRIVATE
    <QtCore> <QtWidgets> <algorithm> <functional> <map> <memory> <optional> <ranges> <variant> <vector>)

# qvt_library(NAME [NO_WIDGETS] [LINK target...]): every source below the current folder, as a static library.
function(qvt_library name)
    cmake_parse_arguments(ARG "NO_WIDGETS" "" "LINK" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    add_library(${name} STATIC ${sources} ${PROJECT_BINARY_DIR}/precompiled.cpp)
    target_link_libraries(${name} PUBLIC ${ARG_LINK})
    if(ARG_NO_WIDGETS)
        target_link_libraries(${name} PUBLIC Qt6::Core)
        target_precompile_headers(${name} PRIVATE <QtCore>)
    else()
        target_link_libraries(${name} PUBLIC Qt6::Widgets)
        target_precompile_headers(${name} REUSE_FROM qvt_precompiled)
    endif()
endfunction()

# qvt_program_files(FILE...): files that the programs read from their own folder.
function(qvt_program_files)
    foreach(file ${ARGN})
        cmake_path(GET file FILENAME name)
        configure_file(${file} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name} COPYONLY)
    endforeach()
endfunction()
