! Reads every force-moment file of a full run matrix with the formats that
! zeltro uses, and stores nothing: the reading-alone baseline of the zeltro
! benchmark.  Run in the folder that holds the files.
program fmread
  implicit none
  character(len=18), parameter :: codes = '000510152025273035'
  character(len=4), parameter :: fams = 'rkwn'
  character(len=80) :: title, rec
  character(len=9) :: fname
  integer :: k, l, f, itype, ptype, nlab, n, ios, npts, nfiles
  real :: p(7), g(6), chk
  logical :: there

  npts = 0
  nfiles = 0
  chk = 0.0
  do k = 1, 9
    do l = 1, 100
      do f = 1, 4
        if (l == 1) then
          fname = fams(f:f)//codes(2*k-1:2*k)//'a00.fm'
        else
          write (fname, '(a1,a2,a1,i2.2,a3)') fams(f:f), codes(2*k-1:2*k), 'r', l - 1, '.fm'
        end if
        call readone(trim(fname))
      end do
      if (l == 1 .and. k == 1) then
        call readone('ku.fm')
        call readone('nu.fm')
      end if
    end do
  end do
  write (*, '(a,i6,a,i8,a,e14.6)') ' files', nfiles, ' points', npts, ' check', chk

contains

  subroutine readone(name)
    character(len=*), intent(in) :: name
    inquire (file=name, exist=there)
    if (.not. there) return
    open (unit=10, file=name, status='old', action='read')
    nfiles = nfiles + 1
    read (10, '(a)') title
    read (title, '(70x,i8)') itype
    nlab = 6
    if (itype == 3 .or. itype == 4 .or. itype == 103 .or. itype == 104) nlab = nlab + 6
    if (itype >= 101 .and. itype <= 199) nlab = nlab + 1
    do n = 1, nlab
      read (10, *)
    end do
    do
      read (10, '(a)', iostat=ios) rec
      if (ios /= 0) exit
      read (rec, '(7f10.0,i8)') p, ptype
      npts = npts + 1
      nlab = 6
      if (ptype == 3 .or. ptype == 4 .or. ptype == 103 .or. ptype == 104) nlab = nlab + 6
      if (ptype >= 101 .and. ptype <= 199) nlab = nlab + 1
      do n = 1, nlab
        read (10, *) g
        chk = chk + g(1)
      end do
    end do
    close (10)
  end subroutine readone

end program fmread
