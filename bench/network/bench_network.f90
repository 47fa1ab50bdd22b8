! The same job in Fortran: read a network file (header, then one free-form
! read of all points) and write it back with (1p3e16.8), timing the read
! alone and the whole job.  Arguments: input file, output file.
program bench_network_f
  implicit none
  integer, parameter :: nd = 481
  real :: x(nd, nd), y(nd, nd), z(nd, nd)
  character(len=60) :: title
  character(len=256) :: fin, fout
  integer :: imax, jmax, i, j
  integer(8) :: t0, t1, t2, rate

  call get_command_argument(1, fin)
  call get_command_argument(2, fout)
  call system_clock(t0, rate)
  open (7, file=fin, status='old')
  read (7, '(2i5,10x,a)') imax, jmax, title
  read (7, *) ((x(i, j), y(i, j), z(i, j), i = 1, imax), j = 1, jmax)
  close (7)
  call system_clock(t1)
  open (8, file=fout, status='replace')
  write (8, '(2i5,10x,a)') imax, jmax, trim(title)
  do j = 1, jmax
    do i = 1, imax
      write (8, '(1p3e16.8)') x(i, j), y(i, j), z(i, j)
    end do
  end do
  close (8)
  call system_clock(t2)
  write (*, '(a,f10.4,a,f10.4)') 'read', real(t1 - t0) / real(rate), &
    ' total', real(t2 - t0) / real(rate)
end program bench_network_f
