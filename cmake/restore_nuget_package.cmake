# Restores one NuGet package at an exact version into the build tree with the
# dotnet client, through a generated project whose only item is a
# PackageDownload: nothing else is fetched.
#
#   kavio_restore_nuget_package(NAME VERSION OUT_VAR)
#
# Sets OUT_VAR to the package's folder, or to "" after saying why it could not.
function(kavio_restore_nuget_package name version out_var)
  set(${out_var} "" PARENT_SCOPE)
  string(TOLOWER ${name} folder_name)
  set(packages_dir ${CMAKE_BINARY_DIR}/nuget)
  set(package_dir ${packages_dir}/${folder_name}/${version})
  if(EXISTS ${package_dir}/.nupkg.metadata)
    set(${out_var} ${package_dir} PARENT_SCOPE)
    return()
  endif()

  find_program(KAVIO_DOTNET dotnet)
  if(NOT KAVIO_DOTNET)
    message(WARNING "${name}: not restored, there is no dotnet client")
    return()
  endif()
  # The project targets the client's own framework, which needs no download.
  execute_process(COMMAND ${KAVIO_DOTNET} --version
    OUTPUT_VARIABLE sdk_version OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  string(REGEX MATCH "^[0-9]+\\.[0-9]+" framework "${sdk_version}")
  if(failed OR NOT framework)
    message(WARNING "${name}: not restored, `dotnet --version` failed")
    return()
  endif()

  set(project_dir ${CMAKE_BINARY_DIR}/nuget-restore/${folder_name})
  file(WRITE ${project_dir}/restore.csproj
"<Project Sdk=\"Microsoft.NET.Sdk\">
  <PropertyGroup>
    <TargetFramework>net${framework}</TargetFramework>
  </PropertyGroup>
  <ItemGroup>
    <PackageDownload Include=\"${name}\" Version=\"[${version}]\" />
  </ItemGroup>
</Project>
")
  message(STATUS "${name}: restoring ${version} with dotnet")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DOTNET_CLI_TELEMETRY_OPTOUT=1 DOTNET_NOLOGO=1
            NUGET_HTTP_CACHE_PATH=${project_dir}/http-cache
            ${KAVIO_DOTNET} restore ${project_dir}/restore.csproj --packages ${packages_dir}
    OUTPUT_VARIABLE output ERROR_VARIABLE output
    RESULT_VARIABLE failed
    TIMEOUT 300)
  if(failed OR NOT EXISTS ${package_dir}/.nupkg.metadata)
    message(WARNING "${name}: dotnet could not restore ${version}:\n${output}")
    return()
  endif()
  set(${out_var} ${package_dir} PARENT_SCOPE)
endfunction()
